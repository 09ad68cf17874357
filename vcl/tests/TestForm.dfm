object TestForm1: TTestForm
  Left = 100
  Top = 50
  Width = 400
  Height = 300
  Caption = 'Sk'#250#353'ka okna'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 160
    Top = 150
    Width = 120
    Height = 20
    Caption = 'Autori: '#268'. a '#381'.'
    Font.Charset = EASTEUROPE_CHARSET
    Font.Color = clMaroon
    Font.Height = -11
    Font.Name = 'Times New Roman'
    Font.Style = [fsItalic]
    ParentFont = False
  end
  object Image1: TImage
    Left = 8
    Top = 8
    Width = 3
    Height = 2
    Picture.Data = {
      07544269746D617076000000424D760000000000000036000000280000000500
      000004000000010018000000000040000000130B0000130B0000000000000000
      0000C8B400C8B432C8B464C8B496C8B4C800C87800C87832C87864C87896C878
      C800C83C00C83C32C83C64C83C96C83CC800C80000C80032C80064C80096C800
      C800}
  end
  object RadioGroup1: TRadioGroup
    Left = 16
    Top = 40
    Width = 121
    Height = 161
    Caption = 'Z'#225'klad'
    ItemIndex = 2
    Items.Strings = (
      'jeden'
      'dva'
      'tri'
      #353'tyri')
    TabOrder = 0
    OnClick = RadioGroup1Click
  end
  object Edit1: TEdit
    Left = 160
    Top = 40
    Width = 33
    Height = 28
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ReadOnly = True
    TabOrder = 1
    Text = '7'
  end
  object Edit2: TEdit
    Left = 200
    Top = 40
    Width = 33
    Height = 28
    TabOrder = 2
  end
  object Button1: TButton
    Left = 160
    Top = 100
    Width = 153
    Height = 33
    Caption = 'Skontroluj'
    TabOrder = 4
    OnClick = Button1Click
  end
  object Edit3: TEdit
    Left = 240
    Top = 40
    Width = 33
    Height = 28
    TabOrder = 3
  end
end
